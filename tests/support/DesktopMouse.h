#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Puts a component in its own window on the (virtual) display for one scope and drives the mouse
// through the window's peer, so that presses, drags and releases reach it the way the platform's
// events do: through the framework's mouse source, with its click and drag bookkeeping.
//
// The display's one pointer and its input focus are shared by every test process that runs at the
// same time, so one mouse at a time holds them, across processes.
class DesktopMouse
{
public:
    explicit DesktopMouse (juce::Component& windowContent) : window (windowContent)
    {
        pointerLock.enter();
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~DesktopMouse()
    {
        juce::ModifierKeys::currentModifiers = {};
        window.removeFromDesktop();
        pointerLock.exit();
    }

    DesktopMouse (const DesktopMouse&) = delete;
    DesktopMouse& operator= (const DesktopMouse&) = delete;

    void press (juce::Component& target, juce::Point<int> position, juce::ModifierKeys::Flags button)
    {
        send (target, position, juce::ModifierKeys (button));
    }

    void moveTo (juce::Component& target, juce::Point<int> position) { send (target, position, heldButtons); }

    void release (juce::Component& target, juce::Point<int> position) { send (target, position, {}); }

    // Press, drag through the positions and release at the last one.
    void drag (juce::Component& target, juce::ModifierKeys::Flags button, juce::Point<int> from,
               std::initializer_list<juce::Point<int>> path)
    {
        press (target, from, button);
        auto last = from;

        for (auto point : path)
        {
            moveTo (target, point);
            last = point;
        }

        release (target, last);
    }

    void click (juce::Component& target, juce::Point<int> position, juce::ModifierKeys::Flags button)
    {
        press (target, position, button);
        release (target, position);
    }

    // Two clicks well inside the double-click time, as a user's double click comes.
    void doubleClick (juce::Component& target, juce::Point<int> position, juce::ModifierKeys::Flags button)
    {
        const juce::ScopedValueSetter<int> quickly (spacing, quickSpacing);

        for (int i = 0; i < 2; ++i)
            click (target, position, button);
    }

private:
    void send (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons)
    {
        heldButtons = buttons;
        juce::ModifierKeys::currentModifiers = buttons;

        // Events far apart in time, so that no two presses count as a double click, unless asked.
        time += spacing;

        // The platform's pointer goes there too: menus open where it is.
        juce::Desktop::setMousePosition (target.localPointToGlobal (position));

        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    window.getLocalPoint (&target, position).toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time);
    }

    juce::InterProcessLock pointerLock{"TuvakTestsPointer"};
    juce::Component& window;
    juce::ModifierKeys heldButtons;
    static constexpr int quickSpacing = 20;
    int spacing = 1000;
    juce::int64 time = juce::Time::currentTimeMillis();
};
