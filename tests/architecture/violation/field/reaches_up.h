#pragma once
// A field header that includes a play header: the include check must reject this tree.
#include "play/mainscript.h"
