// Processes that a test or the bench started, ended with it when it is asked to end: on SIGTERM, SIGINT or SIGHUP each
// is sent its own signal, by its id, and then, once they have ended (or after ten seconds), the program's temporary
// folders (tests/temp_folder.h) are removed and the program ends as that signal would have ended it. A process killed
// outright (SIGKILL) leaves them running and its folders behind; nothing can follow it.
#pragma once

#include <sys/types.h>

namespace vx {

/// From now on, `process` is sent `signal` should this program be asked to end. A forked copy of this program does not
/// send it: only the one that called this does.
void endOnSignal(pid_t process, int signal);
/// It has ended, or is ended otherwise.
void forgetOnSignal(pid_t process);

}  // namespace vx
