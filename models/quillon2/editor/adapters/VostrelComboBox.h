#pragma once

// A combo box whose entries each have two texts: the full one listed in the
// drop-down menu and a short one shown in the closed box once the entry is
// selected (the mixer strips' "Audio to:" choice shows "LR" or "3" in a
// narrow box but lists the outputs by name). Its own listeners hear of each
// selection the user makes, with this box as argument. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
class VostrelComboBox : public juce::ComboBox::Listener, public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // After the user picked an item; the box shows its short text by then.
        virtual void comboBoxChanged(VostrelComboBox* box) = 0;
    };

    struct Entry
    {
        std::string text;
        std::string selectedText;
        int id = 0;
    };

    // The inner box: each opening of its menu lists every entry again with
    // its full text.
    class MySpecialComboBox : public juce::ComboBox
    {
    public:
        explicit MySpecialComboBox(VostrelComboBox& owner);

        void showPopup() override;
        // Replaces the items by every entry of the owner, in entry order,
        // enabled and unticked: also those with an empty text or id 0, which
        // addEntry leaves out. Keeps the selected id.
        void fillFromEntries();

    private:
        VostrelComboBox* owner;
    };

    VostrelComboBox();
    ~VostrelComboBox() override;

    void resized() override;

    // Appends the entry; it becomes an item at once only with a text and a
    // non-zero id.
    void addEntry(std::string text, std::string selectedText, int id);
    // Silently selects `id` (also one no entry has, which shows nothing new):
    // the item of the first entry with this id gets that entry's short text.
    void setSelectedItem(int id);

    // Listeners are told in the order they were added; the box does not
    // remove them, their owners do.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    const std::vector<Entry>& getEntries() const noexcept { return entries; }
    int getSelectedId() const { return comboBox.getSelectedId(); }

    void comboBoxChanged(juce::ComboBox* changed) override;

    MySpecialComboBox comboBox;

private:
    std::vector<Listener*> listeners;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE(VostrelComboBox)
};
} // namespace linqora::quillon2::gui_widgets
