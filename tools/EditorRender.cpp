#include "editor/KEPDrumAudioProcessorEditor.h"
#include "tests/support/MessagePump.h"
#include "tests/support/WrapperTypeScope.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <iterator>
#include <memory>

// Pictures of the plug-in's window for a look by eye: the editor at its opening size and at its
// design size, under the plug-in wrapper and the standalone one, and once with the preset browser
// open. Each picture is read back from its file and checked for its size and for the window's
// ground colours, so that a blank or broken picture fails the run; so does any framework
// assertion in a build that logs them.
// Run it under a display (xvfb-run -a) as build/tools/TuvakEditorRender <output folder>.
namespace
{
struct Shot
{
    juce::AudioProcessor::WrapperType wrapper;
    int width;
    int height;
    bool showsBrowser;
};

constexpr Shot shots[] = {
    {juce::AudioProcessor::wrapperType_VST3, 1069, 802, false},
    {juce::AudioProcessor::wrapperType_VST3, 1264, 948, false},
    {juce::AudioProcessor::wrapperType_Standalone, 1069, 802, false},
    {juce::AudioProcessor::wrapperType_Standalone, 1264, 948, false},
    // Only the standalone layout gives the browser its place.
    {juce::AudioProcessor::wrapperType_Standalone, 1069, 802, true},
};

// A design point that no child covers, and the colour painted there.
struct Probe
{
    const char* what;
    int x;
    int y;
    juce::uint32 argb;
};

constexpr Probe probes[] = {
    {"window ground", 3, 3, 0xff141414},
    {"voice panel", 13, 100, 0xfff6f6f6},
    {"sequencer panel", 600, 630, 0xff9494d0},
};

class AssertionCounter : public juce::Logger
{
public:
    void logMessage (const juce::String& message) override
    {
        if (message.contains ("JUCE Assertion failure"))
        {
            std::fprintf (stderr, "%s\n", message.toRawUTF8());
            ++count;
        }
    }

    int count = 0;
};

juce::String fileNameOf (const Shot& shot)
{
    const auto wrapper = shot.wrapper == juce::AudioProcessor::wrapperType_Standalone ? "standalone" : "vst3";
    return juce::String ("editor-") + wrapper + "-" + juce::String (shot.width) + "x" +
           juce::String (shot.height) + (shot.showsBrowser ? "-browser" : "") + ".png";
}

// The editor as the framework paints it, made with its processor under the shot's wrapper.
juce::Image render (const Shot& shot)
{
    const WrapperTypeScope wrapperScope (shot.wrapper);
    juce::Image image;
    {
        KEPDrumAudioProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
        auto* editor = dynamic_cast<KEPDrumAudioProcessorEditor*> (created.get());

        if (editor != nullptr)
        {
            // The lane box's first selection builds the grid from a message that the constructor
            // posted; messages run in order, so once this later one has run, so has that.
            const auto reached = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([reached] { *reached = true; });

            if (!pumpUntil ([reached] { return *reached; }))
                std::fprintf (stderr, "the message loop did not reach the first grid rebuild\n");

            editor->setSize (shot.width, shot.height);
            editor->presetManager.setVisible (shot.showsBrowser);
            pumpFor (50);
            image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        }
    }

    return image;
}

bool write (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

// The written file decodes at the shot's size and, without the browser over it, shows the ground
// colours where the design has them.
bool check (const Shot& shot, const juce::File& file)
{
    const auto image = juce::ImageFileFormat::loadFrom (file);

    if (image.getWidth() != shot.width || image.getHeight() != shot.height)
    {
        std::printf ("  does not decode at %d x %d\n", shot.width, shot.height);
        return false;
    }

    if (shot.showsBrowser)
        return true;

    const double scale = shot.width / (double)KEPDrumAudioProcessorEditor::designWidth;
    bool passes = true;

    for (const auto& probe : probes)
    {
        const auto colour = image.getPixelAt ((int)(probe.x * scale), (int)(probe.y * scale));
        const bool matches = colour.getARGB() == probe.argb;
        passes = passes && matches;
        std::printf ("  %-16s %s%s\n", probe.what, colour.toDisplayString (true).toRawUTF8(),
                     matches ? ""
                             : (" expected " + juce::Colour (probe.argb).toDisplayString (true)).toRawUTF8());
    }

    return passes;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    AssertionCounter assertions;
    juce::Logger::setCurrentLogger (&assertions);

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();
    int failures = 0;

    for (const auto& shot : shots)
    {
        const auto file = folder.getChildFile (fileNameOf (shot));
        const bool written = write (render (shot), file);
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        failures += written && check (shot, file) ? 0 : 1;
    }

    juce::Logger::setCurrentLogger (nullptr);
    std::printf ("%d of %d pictures pass, %d framework assertions\n", (int)std::size (shots) - failures,
                 (int)std::size (shots), assertions.count);
    return failures == 0 && assertions.count == 0 ? 0 : 1;
}
