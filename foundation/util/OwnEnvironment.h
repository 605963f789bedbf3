#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quillora {

// Variables the program sets for its own libraries (such as the web view's script engine,
// or the folders the toolkit and the web engine keep their files in) and that the programs
// it starts for the user, a browser or a viewer, must not inherit: they would change how
// those programs run, or where they keep the person's files.

// Sets the variable unless the user's environment has it already; only a variable the
// program set itself is kept from other programs.
void setOwnVariable(const char* name, const char* value);
// Sets the variable whatever the user's environment has. Other programs get the user's
// value (none, where the user had none), and personsVariable gives it.
void overrideOwnVariable(const char* name, const char* value);

struct OwnVariable {
  std::string name;
  // The user's value the program's replaced; none where the user had none.
  std::optional<std::string> personsValue;
};
// The variables the program set for itself.
std::vector<OwnVariable> ownVariables();
// The variable as the user's environment had it before the program set it for itself;
// null where the user had none. What the program keeps for the person is judged by these.
const char* personsVariable(const char* name);
// The environment for another program: the program's own, less the variables it set for
// itself, with the user's values of those it replaced. The entries point into the
// program's environment: use them before it changes.
std::vector<char*> environmentForOtherPrograms();

}  // namespace quillora
