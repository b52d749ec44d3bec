#include "models/torvasse/model/TorvasseInterface.h"
