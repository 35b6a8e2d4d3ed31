#pragma once

// What a runner built on this folder's main plays: each runner executable links exactly one
// definition of these, beside the library holding that main (varnholt_headless_main).
namespace headless {

// The content file played without --content, looked for beside the runner and then in
// ../share/varnholt/.
extern const char* const kDefaultContent;
// Makes the content's classes known to the player.
void registerContentClasses();

}  // namespace headless
