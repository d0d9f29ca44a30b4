#pragma once

#include "editor/KEPDrumAudioProcessorEditor.h"
#include "support/MessagePump.h"
#include "support/WrapperTypeScope.h"

#include <memory>

// A real processor with its real editor, made under the given wrapper, with the message loop run
// past the editor's first step-grid rebuild.
struct EditorRig
{
    explicit EditorRig (juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : wrapperScope (wrapper), processor (std::make_unique<KEPDrumAudioProcessor>())
    {
        openEditor();
    }

    ~EditorRig()
    {
        editor.reset();
        processor.reset();
    }

    void openEditor()
    {
        editor.reset (dynamic_cast<KEPDrumAudioProcessorEditor*> (processor->createEditor()));
        // The lane box's asynchronous first selection runs the first rebuild.
        pumpFor (20);
    }

    WrapperTypeScope wrapperScope;
    std::unique_ptr<KEPDrumAudioProcessor> processor;
    std::unique_ptr<KEPDrumAudioProcessorEditor> editor;
};
