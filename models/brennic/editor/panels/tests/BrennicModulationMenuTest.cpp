#include "models/brennic/editor/panels/ModulationPopupMenu.h"
