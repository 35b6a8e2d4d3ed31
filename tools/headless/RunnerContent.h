#pragma once

// What a runner built from this folder's main plays: each runner executable links exactly one
// definition of these, beside main.cpp and the varnholt_headless library.
namespace headless {

// The content file played without --content, looked for beside the runner and then in
// ../share/varnholt/.
extern const char* const kDefaultContent;
// Makes the content's classes known to the player.
void registerContentClasses();

}  // namespace headless
