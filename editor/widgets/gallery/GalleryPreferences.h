/*
 * Implements the preferences interface with fixed answers and no file access. Most setters drop
 * their argument and the matching getters return 0, false or an empty string. Only the two welcome
 * screen flags remember what is set, together with the mouse wheel value that is handed out by
 * reference. A new object therefore starts from the same state each time.
 */
#pragma once

#include "foundation/GlobalPreferencesIfc.h"

namespace linqora::widgets::gallery
{
// Preferences that live in memory only: the gallery shows the welcome
// screen without touching anyone's settings file.
class GalleryPreferences : public foundation::GlobalPreferencesIfc
{
public:
    // Listeners are not kept, so nobody is told when a flag changes. Code that needs the current
    // state has to ask for it.
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
    void reloadIfFileChanged() override {}
    // A value set here is not read back: after setUiScaleFactor(150), getUiScaleFactor still
    // returns 0.
    int getLinqoraBufferSize() override { return 0; }
    void setLinqoraBufferSize(int) override {}
    int getAsioBufferSize() override { return 0; }
    void setAsioBufferSize(int) override {}
    int getLinqoraBufferSafetyMargin() override { return 0; }
    void setLinqoraBufferSafetyMargin(int) override {}
    int getUiScaleFactor() override { return 0; }
    void setUiScaleFactor(int) override {}
    bool getTooltipsEnabled() override { return false; }
    void setTooltipsEnabled(bool) override {}
    bool getSliderMouseWheel() override { return false; }
    void setSliderMouseWheel(bool) override {}
    juce::Value& getSliderMouseWheelValue() override { return sliderMouseWheel; }
    // The two welcome flags are independent: one says whether the screen is wanted, the other
    // whether it is up. Setting one leaves the other as it was.
    bool getShowWelcomeScreen() override { return showWelcomeScreen; }
    void setShowWelcomeScreen(bool value) override { showWelcomeScreen = value; }
    void setIsShowingWelcomeScreen(bool value) override { isShowingWelcomeScreen = value; }
    bool getIsShowingWelcomeScreen() override { return isShowingWelcomeScreen; }
    // A dismissal is not remembered, so these notifications count as not dismissed every time.
    bool getBufferSizeNotificationDismissed() override { return false; }
    void setBufferSizeNotificationDismissed(bool) override {}
    bool getWindowsPowerPlanNotificationDismissed() override { return false; }
    void setWindowsPowerPlanNotificationDismissed(bool) override {}
    void resetNotificationDismissals() override {}
    juce::String getServerIpAddress() override { return {}; }
    juce::String getAudioCaptureFolder() override { return {}; }
    void setAudioCaptureFolder(juce::String) override {}
    bool getCheckForUpdates() override { return false; }
    void setCheckForUpdates(bool) override {}
    bool getAutoStartEngine() override { return false; }
    void setAutoStartEngine(bool) override {}
    juce::String getLogLevel() override { return {}; }
    void setLogLevel(juce::String) override {}
    int getLogNumFiles() override { return 0; }
    void setLogNumFiles(int) override {}
    int getLogFileSize() override { return 0; }
    void setLogFileSize(int) override {}
    juce::String getLogFlushLevel() override { return {}; }
    void setLogFlushLevel(juce::String) override {}
    bool getOSUpgradeNeedsConfirm() override { return false; }
    void setOSUpgradeNeedsConfirm(bool) override {}
    bool getDisableOpenGL() override { return false; }
    void setDisableOpenGL(bool) override {}

    // Starts true, so a new object asks for the welcome screen without any setup.
    bool showWelcomeScreen = true;
    bool isShowingWelcomeScreen = false;

private:
    // The interface returns a reference, so a real Value has to live as long as this object. It
    // starts as false, like the answer of getSliderMouseWheel.
    juce::Value sliderMouseWheel{false};
};
} // namespace linqora::widgets::gallery
