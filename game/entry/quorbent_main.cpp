// The program's one application object. It lives outside the game library so that tests can
// link the library and build their own application around it.
#include "../quorbent_app.h"

CquorbentApp theApp;
