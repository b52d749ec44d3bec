#include "engine/program/LinqoraEngineApplication.h"

START_JUCE_APPLICATION(LinqoraEngineApplication)
