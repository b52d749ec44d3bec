/*
 * Makes JUCE's entry point, which creates and runs the engine application.
 */
#include "engine/program/LinqoraEngineApplication.h"

START_JUCE_APPLICATION(linqora::engine_program::LinqoraEngineApplication)
