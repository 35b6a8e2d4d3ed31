/*
 * Carries the player's calls to C functions the page provides, turning C++ types into what a C
 * signature can hold: strings into char pointers, the cursor enum and the flag into ints. It keeps
 * no state of its own. Text going out is lent from the caller's string, so the pointer must not be
 * relied on once that string is gone. The two texts coming back, a parameter and the fragment, are
 * heap blocks that are copied here and then freed.
 */
#include "web/Page.h"

#include <cstdlib>

extern "C" {
int varnholt_viewport_width();
int varnholt_viewport_height();
double varnholt_device_pixel_ratio();
void varnholt_present(const uint8_t* rgba, int width, int height, int x, int y);
void varnholt_set_cursor(int cursor);
void varnholt_show_error(const char* line);
void varnholt_show_notice(const char* line);
void varnholt_show_link(const char* fragment);
char* varnholt_fragment();
void varnholt_download(const char* path, const char* name);
void varnholt_pick_file(int request, const char* accept);
void varnholt_persist();
char* varnholt_param(const char* name);
void varnholt_report_log(const char* line, int keep);
void varnholt_report_frame(int frame, const uint8_t* rgba, int width, int height);
void varnholt_report_timing(double contentMs, double drawMs);
void varnholt_report_audio(const int16_t* samples, int frames);
void varnholt_report_done(const char* error);
void varnholt_report_replaying(int replaying);
}

namespace web {

int Page::viewportWidth() {
  return varnholt_viewport_width();
}
int Page::viewportHeight() {
  return varnholt_viewport_height();
}
double Page::devicePixelRatio() {
  return varnholt_device_pixel_ratio();
}
void Page::present(const uint8_t* rgba, int width, int height, int x, int y) {
  varnholt_present(rgba, width, height, x, y);
}
void Page::setCursor(Cursor cursor) {
  // The page receives the enum's position, Arrow 0, Hand 1, None 2, so reordering Cursor changes
  // what these numbers mean to it.
  varnholt_set_cursor(int(cursor));
}
void Page::showError(const std::string& line) {
  varnholt_show_error(line.c_str());
}
void Page::showNotice(const std::string& line) {
  varnholt_show_notice(line.c_str());
}
void Page::showLink(const std::string& fragment) {
  varnholt_show_link(fragment.c_str());
}
void Page::download(const std::string& path, const std::string& name) {
  varnholt_download(path.c_str(), name.c_str());
}
void Page::pickFile(int request, const std::string& accept) {
  varnholt_pick_file(request, accept.c_str());
}
void Page::persist() {
  varnholt_persist();
}

std::optional<std::string> Page::param(const std::string& name) {
  char* value = varnholt_param(name.c_str());
  // Null means the parameter is absent; an empty text still counts as present, and main picks the
  // deterministic run on presence alone.
  if (!value) return std::nullopt;
  std::string s(value);
  std::free(value);
  return s;
}

std::string Page::fragment() {
  // The block becomes ours, so it must come from malloc's heap for the free below to be valid.
  char* value = varnholt_fragment();
  std::string s(value);
  std::free(value);
  return s;
}

void Page::reportLog(const std::string& line, int keep) {
  varnholt_report_log(line.c_str(), keep);
}
void Page::reportFrame(int frame, const uint8_t* rgba, int width, int height) {
  varnholt_report_frame(frame, rgba, width, height);
}
void Page::reportTiming(double contentMs, double drawMs) {
  varnholt_report_timing(contentMs, drawMs);
}
void Page::reportAudio(const int16_t* samples, size_t frames) {
  varnholt_report_audio(samples, int(frames));
}
void Page::reportDone(const std::string& error) {
  varnholt_report_done(error.c_str());
}
void Page::reportReplaying(bool replaying) {
  varnholt_report_replaying(replaying ? 1 : 0);
}

}  // namespace web
