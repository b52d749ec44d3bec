#include "models/brennic/editor/panels/DestinationBox.h"
