#include "models/quillon2/editor/panels/FilterPanels.h"
#include <gtest/gtest.h>
