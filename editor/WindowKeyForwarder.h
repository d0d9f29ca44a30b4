#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace KEP
{
// Hears the keys of the window that a component sits in. A top-level window keeps the keyboard
// focus itself until the user clicks into its content, and its keys then reach no child.
class WindowKeyForwarder : private juce::KeyListener
{
public:
    explicit WindowKeyForwarder (std::function<bool (const juce::KeyPress&)> handler);
    ~WindowKeyForwarder() override;

    // Listens to the given component's top-level window, or to none when it has none of its own.
    void follow (juce::Component& component);
    void stop();

    juce::Component* getWindow() const noexcept { return window.getComponent(); }

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    std::function<bool (const juce::KeyPress&)> handleKey;
    juce::Component::SafePointer<juce::Component> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowKeyForwarder)
};
} // namespace KEP
