#include "launcher/QuitOnSignal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace {

int pipeFds[2] = {-1, -1};

void onSignal(int) {
  // Only async-signal-safe work here: wake the event loop through the socket.
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(pipeFds[0], &byte, 1);
}

}  // namespace

void quitOnSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0) return;
  auto* notifier = new QSocketNotifier(pipeFds[1], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char byte;
    [[maybe_unused]] const auto n = ::read(pipeFds[1], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Every signal whose default would end the process on the spot, save those that report a
  // fault or a limit reached (they dump core and are not asked for).
  for (int sig :
       {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR})
    sigaction(sig, &action, nullptr);
  // A standard error or log that nobody reads any more is no reason to stop the game: the
  // write fails and is reported as such instead.
  std::signal(SIGPIPE, SIG_IGN);
}
