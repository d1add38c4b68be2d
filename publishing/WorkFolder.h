#pragma once
// The work folder of a run lives in common/ now, where the page generation
// uses it as well; this name stays for the files that include it here.
#include "common/WorkFolder.h"
