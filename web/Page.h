#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace web {

// The browser page around the player: its window, its stage canvas, its error line, its
// storage, downloads and file picker, and what a test reads from it. Every call goes to
// web/library/ (the page, storage, picker and test-hook parts).
class Page {
 public:
  // The window's inner size in device pixels.
  static int viewportWidth();
  static int viewportHeight();
  static double devicePixelRatio();
  // Shows width × height RGBA pixels on the stage canvas, placed at x, y (device pixels);
  // without pixels (null) the canvas keeps the picture it holds and the frame is only counted.
  static void present(const uint8_t* rgba, int width, int height, int x, int y);
  enum class Cursor { Arrow, Hand, None };
  static void setCursor(Cursor cursor);
  // The plain one-line error in place of the stage; the first one shown stays.
  static void showError(const std::string& line);
  // A line over the running game, gone at the first click or key.
  static void showNotice(const std::string& line);
  // Offers this page's address with the given "#" part, ready to copy.
  static void showLink(const std::string& fragment);
  // Offers the file at path (in the page's file system) as a download named name, then
  // removes it.
  static void download(const std::string& path, const std::string& name);
  // Opens the browser's file picker for a request; the picked file, copied into the page's
  // file system, or the cancel comes back through varnholt_file_picked (web/main.cpp).
  static void pickFile(int request, const std::string& accept);
  // Writes the saved settings through to the browser's storage.
  static void persist();
  // A parameter of the page's address, none when absent.
  static std::optional<std::string> param(const std::string& name);
  // The address's "#" part, without the "#"; empty when there is none.
  static std::string fragment();

  // What the deterministic mode exposes to a test. The log keeps every line, or with keep > 0
  // only the latest keep lines.
  static void reportLog(const std::string& line, int keep = 0);
  static void reportFrame(int frame, const uint8_t* rgba, int width, int height);
  static void reportTiming(double contentMs, double drawMs);
  static void reportAudio(const int16_t* samples, size_t frames);
  static void reportDone(const std::string& error);
  // Whether a record is playing back, told when that changes.
  static void reportReplaying(bool replaying);
};

}  // namespace web
