#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// Other programs, run without a shell: the first argument is the program, looked for on
// PATH, and each argument reaches it as it is. What they write goes nowhere, unless asked
// for. They inherit the program's environment less the variables it set for itself
// (OwnEnvironment).

// Starts the program; its process id, or -1 when it could not be started.
pid_t startProgram(const std::vector<std::string>& arguments);
// Waits for a started program to end; true when it ended with status 0.
bool endedWell(pid_t child);
// Runs the program to its end; true when it ended with status 0. Its standard output is
// kept in output when given.
bool runProgram(const std::vector<std::string>& arguments, std::string* output = nullptr);
// Ends this process's own children whose names begin with the prefix (helpers a library
// started and would leave running), and waits up to two seconds for them to go. Programs
// started for the person are other children and are left alone.
void endChildrenNamed(std::string_view prefix);

}  // namespace quillora
