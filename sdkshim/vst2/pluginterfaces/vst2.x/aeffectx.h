// The extended VST 2.4 interface lives in the same fst header.
#pragma once
#include "aeffect.h"
