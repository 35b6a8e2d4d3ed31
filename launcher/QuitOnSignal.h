#pragma once

// Ends the event loop cleanly on SIGTERM, SIGINT, SIGHUP (a session logging out, Ctrl+C in a
// terminal) and every other signal that would end the process on the spot (SIGUSR1,
// SIGUSR2, SIGALRM, ...), so the extracted content is removed as on a normal close. SIGPIPE is
// ignored: a closed output fails its writes instead.
void quitOnSignals();
