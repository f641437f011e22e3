#pragma once

namespace varnolt {

class SingleInstance;

// The program entry: the toolkit, the session over the standard folders, the program (its
// start order is Program's constructor) and the event loop.
namespace Application {
int run(int argc, char *argv[]);

// What the start-up lock has to tell (who holds it, what stands at its name and the command
// that removes it, or why no second copy can be kept out), in the program's alert, before any
// window is open; returns after OK.
void tellAboutLock(const SingleInstance &instance);
} // namespace Application

} // namespace varnolt
