#pragma once

#include "editor/DrumTrackButton.h"
#include "editor/PopupButton.h"
#include "engine/DiceSource.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "support/BlockRenderer.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Dice that roll what the test says, in order.
class ScriptedDice : public KEP::DiceSource
{
public:
    ScriptedDice (std::initializer_list<int> unitDraws = {}, std::initializer_list<int> maskDraws = {})
        : units (unitDraws), masks (maskDraws)
    {
    }

    int drawUnit() override { return take (units); }
    int drawMask() override { return take (masks); }

    std::deque<int> units, masks;

private:
    static int take (std::deque<int>& draws)
    {
        if (draws.empty())
        {
            ADD_FAILURE() << "a draw nobody scripted";
            return 0;
        }

        const auto draw = draws.front();
        draws.pop_front();
        return draw;
    }
};

inline std::string plainText (float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// What reached the host (through the processor's listeners, which the VST3 wrapper forwards as
// beginEdit, performEdit and endEdit) and what reached the watched holders, in order, as
// "begin ID", "ID=value", "end ID" and "holder NAME=value" or "holder gesture NAME".
class EventLog
{
public:
    void add (std::string event)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        events.push_back (std::move (event));
    }

    std::vector<std::string> take()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (events, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> events;
};

class HostRecorder : public juce::AudioProcessorListener
{
public:
    HostRecorder (juce::AudioProcessor& processorToWatch, EventLog& logToFill)
        : processor (processorToWatch), log (logToFill)
    {
        processor.addListener (this);
    }

    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        const auto& parameter = parameterAt (index);
        log.add (parameter.paramID.toStdString() + "=" + plainText (parameter.convertFrom0to1 (newValue)));
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        log.add ("begin " + parameterAt (index).paramID.toStdString());
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        log.add ("end " + parameterAt (index).paramID.toStdString());
    }

private:
    juce::AudioProcessor& processor;
    EventLog& log;

    const juce::RangedAudioParameter& parameterAt (int index) const
    {
        return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    }
};

class HolderRecorder : public juce::AudioProcessorParameter::Listener
{
public:
    HolderRecorder (PatternValueHolder& holderToWatch, std::string nameToLog, EventLog& logToFill)
        : holder (holderToWatch), name (std::move (nameToLog)), log (logToFill)
    {
        holder.addListener (this);
    }

    ~HolderRecorder() override { holder.removeListener (this); }

    void parameterValueChanged (int, float newValue) override
    {
        log.add ("holder " + name + "=" + plainText (holder.convertFrom0to1 (newValue)));
    }

    void parameterGestureChanged (int, bool) override { log.add ("holder gesture " + name); }

private:
    PatternValueHolder& holder;
    const std::string name;
    EventLog& log;
};

// A constructed processor and the editor's kinds of buttons in one parent: a dice, a clear, a
// "+" and a "-" button, sixteen gate cells and sixteen pattern buttons in their radio group.
struct AttachmentRig
{
    AttachmentRig()
    {
        for (auto* button : std::initializer_list<juce::Button*>{&dice, &clear, &plus, &minus})
            parent.addAndMakeVisible (button);

        for (auto& cell : cells)
            parent.addAndMakeVisible (cell);

        for (auto& button : patterns)
        {
            button.setRadioGroupId (3330);
            parent.addAndMakeVisible (button);
        }

        parent.setSize (400, 300);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        return *processor.getParameterState().getParameter (id);
    }

    float plain (const juce::String& id)
    {
        return parameter (id).convertFrom0to1 (parameter (id).getValue());
    }

    void setPlain (const juce::String& id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    static void setHolder (PatternValueHolder& holder, float value)
    {
        holder.setValue (holder.convertTo0to1 (value));
    }

    void watch (PatternValueHolder& holder, const std::string& name)
    {
        holderRecorders.push_back (std::make_unique<HolderRecorder> (holder, name, log));
    }

    juce::Array<juce::Button*> cellPointers()
    {
        juce::Array<juce::Button*> pointers;

        for (auto& cell : cells)
            pointers.add (&cell);

        return pointers;
    }

    juce::Array<juce::Button*> patternPointers()
    {
        juce::Array<juce::Button*> pointers;

        for (auto& button : patterns)
            pointers.add (&button);

        return pointers;
    }

    // A click as a user makes it: posted, then handled by the message loop.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        drainMessages();
    }

    KEPDrumAudioProcessor processor;
    juce::Component parent;
    juce::TextButton dice{"D"}, clear{"C"}, plus{"+"}, minus{"-"};
    std::array<KEP::DrumTrackButton, 16> cells;
    std::array<KEP::PopupButton, 16> patterns;
    EventLog log;
    HostRecorder host{processor, log};
    std::vector<std::unique_ptr<HolderRecorder>> holderRecorders;
};

// One row of a click table: what to attach (and to set up before), which buttons to click, and
// what must reach the host and the holders, in order or, where several attachments share one
// button, in any order.
struct ClickCase
{
    using Attachments = std::vector<std::unique_ptr<juce::Button::Listener>>;

    const char* what;
    std::function<Attachments (AttachmentRig&, KEP::DiceSource&)> attach;
    std::function<std::vector<juce::Button*> (AttachmentRig&)> clicks;
    std::vector<int> unitDraws, maskDraws;
    std::vector<std::string> expected;
    bool anyOrder = false;
    std::function<void (AttachmentRig&)> check = nullptr;
};

inline void runClickCases (const std::vector<ClickCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AttachmentRig rig;
        ScriptedDice dice;
        dice.units.assign (c.unitDraws.begin(), c.unitDraws.end());
        dice.masks.assign (c.maskDraws.begin(), c.maskDraws.end());
        const auto attachments = c.attach (rig, dice);
        drainMessages();
        rig.log.take();

        for (auto* button : c.clicks (rig))
            AttachmentRig::click (*button);

        auto events = rig.log.take();
        auto expected = c.expected;

        if (c.anyOrder)
        {
            std::sort (events.begin(), events.end());
            std::sort (expected.begin(), expected.end());
        }

        EXPECT_EQ (events, expected);
        EXPECT_TRUE (dice.units.empty() && dice.masks.empty()) << "draws left over";

        if (c.check != nullptr)
            c.check (rig);
    }
}

// The rig with pattern 0 loaded by a real block, as after the first block a host renders.
struct PlayingRig : AttachmentRig
{
    PlayingRig()
    {
        setPlain ("PATTERN", 0.0f);
        renderer.render (512);
        EXPECT_EQ (processor.currentPatternIndex.load(), 0);
        drainMessages();
    }

    // Posts a click, then has the engine switch to the pattern on another thread before the
    // message loop gets to the click, as a user's click can come.
    void clickWhileSwitchingTo (juce::Button& button, float pattern)
    {
        button.triggerClick();
        setPlain ("PATTERN", pattern);
        std::thread ([this] { renderer.render (512); }).join();
        EXPECT_EQ (processor.currentPatternIndex.load(), static_cast<int> (pattern));
    }

    ScriptedPlayHead head;
    BlockRenderer renderer{processor, head};
};
