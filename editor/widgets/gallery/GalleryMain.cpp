// linqora-widget-gallery: every widget of the library on a few pages.
//   --list-pages            the page names, one a line
//   --snapshot <folder>     each page as <folder>/<name>.png; needs no display
//   --page <name>           the page in a window, until it is closed

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/gallery/GalleryPages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
using namespace linqora::widgets;

int usage()
{
    std::fprintf(stderr, "usage: linqora-widget-gallery --list-pages | --snapshot <folder> | --page <name>\n");
    return 2;
}

int unknownPage(const juce::String& name)
{
    juce::StringArray names;
    for (const auto& page : gallery::pages())
        names.add(page.name);
    std::fprintf(stderr, "no page \"%s\"; the pages are: %s\n", name.toRawUTF8(), names.joinIntoString(", ").toRawUTF8());
    return 2;
}

int writeSnapshots(const juce::File& folder)
{
    if (! folder.createDirectory())
    {
        std::fprintf(stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }
    for (const auto& page : gallery::pages())
    {
        const auto image = gallery::snapshotPage(page);
        const auto file = folder.getChildFile(page.name + ".png");
        // Written beside the target and moved over it, so a reader never
        // finds half a picture.
        const auto partial = folder.getChildFile(page.name + ".png.partial");
        partial.deleteFile();
        bool written = false;
        if (auto out = partial.createOutputStream())
        {
            juce::PNGImageFormat png;
            written = png.writeImageToStream(image, *out);
            out->flush();
            written = written && out->getStatus().wasOk();
        }
        if (! written || ! partial.moveFileTo(file))
        {
            partial.deleteFile();
            std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        std::printf("%s\n", file.getFullPathName().toRawUTF8());
    }
    return 0;
}

int showPage(const gallery::Page& page)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::fprintf(stderr, "no display to open a window on (is DISPLAY set?)\n");
        return 1;
    }
    gallery::PageWindow window(page);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}

int run(const juce::StringArray& args)
{
    if (args.size() == 1 && args[0] == "--list-pages")
    {
        for (const auto& page : gallery::pages())
            std::printf("%s\n", page.name.toRawUTF8());
        return 0;
    }
    if (args.size() != 2)
        return usage();
    if (args[0] == "--snapshot")
        return writeSnapshots(juce::File::getCurrentWorkingDirectory().getChildFile(args[1]));
    if (args[0] == "--page")
    {
        const auto* page = gallery::findPage(args[1]);
        return page != nullptr ? showPage(*page) : unknownPage(args[1]);
    }
    return usage();
}
} // namespace

int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    const juce::ScopedJuceInitialiser_GUI juce;
    int result = 0;
    {
        // As in every program of the family: one look-and-feel, the default.
        LookAndFeelVostrel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        result = run(args);
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }
    std::fflush(stdout);
    return result;
}
