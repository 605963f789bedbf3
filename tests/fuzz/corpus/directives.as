#define DEBUG
#ifdef DEBUG
trace("debug");
#else
trace(2);
#endif
