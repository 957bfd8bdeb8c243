#pragma once
#include "field/ball.h"
