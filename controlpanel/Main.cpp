/*
 * Defines the program's entry point, which runs the JUCE application class.
 */
#include "controlpanel/LinqoraControlPanelApplication.h"

START_JUCE_APPLICATION(linqora::controlpanel::LinqoraControlPanelApplication)
