#pragma once

// Ends the event loop cleanly on SIGTERM, SIGINT or SIGHUP (a session logging out, Ctrl+C in
// a terminal), so the extracted content is removed as on a normal close.
void quitOnSignals();
