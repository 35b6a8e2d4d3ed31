#include "runtime/events/EventQueue.h"

#include <cstdint>
#include <deque>

namespace rt {
namespace {

struct Entry {
  uint64_t sequence;
  const EventDispatcher* owner;
  EventQueue::Job job;
};

struct State {
  std::deque<Entry> entries;
  uint64_t next = 1;
};

State& state() {
  // Never destroyed, for the same reason as the broadcast list: objects destroyed during
  // exit still forget their queued work here.
  static auto* s = new State();
  return *s;
}

}  // namespace

void EventQueue::post(const EventDispatcher* owner, Job job) {
  State& s = state();
  s.entries.push_back({s.next++, owner, std::move(job)});
}

void EventQueue::forget(const EventDispatcher* owner) {
  std::erase_if(state().entries, [owner](const Entry& e) { return e.owner == owner; });
}

void EventQueue::deliver() {
  State& s = state();
  const uint64_t last = s.next - 1;
  // Each job leaves the queue before it runs: it may queue more, or destroy another owner,
  // which removes that owner's jobs from the queue.
  while (!s.entries.empty() && s.entries.front().sequence <= last) {
    Job job = std::move(s.entries.front().job);
    s.entries.pop_front();
    job();
  }
}

bool EventQueue::empty() {
  return state().entries.empty();
}

void EventQueue::clear() {
  state().entries.clear();
}

}  // namespace rt
