#include "inc.as"
#include "sub/up.as"
#ifndef FROM_INC
x = included(1);
#endif
