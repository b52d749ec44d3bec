#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace linqora::foundation
{
// The preferences that every program of the family shares (Global.settings in
// the family folder). Callers hold it through this face and register listeners
// to hear of changes made by this process or by another one.
class GlobalPreferencesIfc
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Called with the preferences locked: read through the getters only; never
        // call a setter or add or remove a listener from here.
        virtual void globalPreferencesChanged() = 0;
    };

    virtual ~GlobalPreferencesIfc() = default;

    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual void reloadIfFileChanged() = 0;

    virtual int getLinqoraBufferSize() = 0;
    virtual void setLinqoraBufferSize(int value) = 0;
    virtual int getAsioBufferSize() = 0;
    virtual void setAsioBufferSize(int value) = 0;
    virtual int getLinqoraBufferSafetyMargin() = 0;
    virtual void setLinqoraBufferSafetyMargin(int value) = 0;
    virtual int getUiScaleFactor() = 0;
    virtual void setUiScaleFactor(int value) = 0;
    virtual bool getTooltipsEnabled() = 0;
    virtual void setTooltipsEnabled(bool value) = 0;
    virtual bool getSliderMouseWheel() = 0;
    virtual void setSliderMouseWheel(bool value) = 0;
    virtual juce::Value& getSliderMouseWheelValue() = 0;
    virtual bool getShowWelcomeScreen() = 0;
    virtual void setShowWelcomeScreen(bool value) = 0;
    virtual void setIsShowingWelcomeScreen(bool value) = 0;
    virtual bool getIsShowingWelcomeScreen() = 0;
    virtual bool getBufferSizeNotificationDismissed() = 0;
    virtual void setBufferSizeNotificationDismissed(bool value) = 0;
    virtual bool getWindowsPowerPlanNotificationDismissed() = 0;
    virtual void setWindowsPowerPlanNotificationDismissed(bool value) = 0;
    virtual void resetNotificationDismissals() = 0;
    virtual juce::String getServerIpAddress() = 0;
    virtual juce::String getAudioCaptureFolder() = 0;
    virtual void setAudioCaptureFolder(juce::String value) = 0;
    virtual bool getCheckForUpdates() = 0;
    virtual void setCheckForUpdates(bool value) = 0;
    virtual bool getAutoStartEngine() = 0;
    virtual void setAutoStartEngine(bool value) = 0;
    virtual juce::String getLogLevel() = 0;
    virtual void setLogLevel(juce::String value) = 0;
    virtual int getLogNumFiles() = 0;
    virtual void setLogNumFiles(int value) = 0;
    virtual int getLogFileSize() = 0;
    virtual void setLogFileSize(int value) = 0;
    virtual juce::String getLogFlushLevel() = 0;
    virtual void setLogFlushLevel(juce::String value) = 0;
    virtual bool getOSUpgradeNeedsConfirm() = 0;
    virtual void setOSUpgradeNeedsConfirm(bool value) = 0;
    virtual bool getDisableOpenGL() = 0;
    virtual void setDisableOpenGL(bool value) = 0;
};
} // namespace linqora::foundation
