#include "self.as"
