#pragma once
#include <string>
#include <vector>

namespace quillora {

// Variables the program sets for its own libraries (such as the web view's script engine)
// and that the programs it starts for the user, a browser or a viewer, must not inherit:
// they would change how those programs run.

// Sets the variable unless the user's environment has it already; only a variable the
// program set itself is kept from other programs.
void setOwnVariable(const char* name, const char* value);
// The names of the variables setOwnVariable set.
std::vector<std::string> ownVariableNames();
// The environment for another program: the program's own, less the variables it set for
// itself. The entries point into the program's environment: use them before it changes.
std::vector<char*> environmentForOtherPrograms();

}  // namespace quillora
