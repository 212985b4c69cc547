#pragma once

// What options_saver and the test that traces it agree on.

// The saver, started with --traced, calls sched_yield until it returns this: strace's
// --inject=sched_yield:retval=TracedProbe says so once it is attached and stops every call.
inline constexpr long TracedProbe = 4242;

// The marker the saver calls right before and right after its one save, which the save itself
// never calls: what a trace shows between the two is the save's.
inline constexpr const char *SaveMarker = "getppid";
