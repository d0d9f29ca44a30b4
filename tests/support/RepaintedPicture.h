#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a window shows of a component that is repainted as a platform window repaints: painted
// whole once, then only in the areas that it and its children ask to repaint. A part that
// changes without asking keeps its old pixels here, as it would on the screen.
class RepaintedPicture
{
public:
    explicit RepaintedPicture (juce::Component& componentToWatch)
        : component (componentToWatch), recorder (new Recorder (componentToWatch))
    {
        component.setCachedComponentImage (recorder);
        picture = juce::Image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        recorder->dirty = component.getLocalBounds();
        update();
    }

    ~RepaintedPicture() { component.setCachedComponentImage (nullptr); }

    RepaintedPicture (const RepaintedPicture&) = delete;
    RepaintedPicture& operator= (const RepaintedPicture&) = delete;

    // Paints the areas asked for since the last update and returns the picture.
    const juce::Image& update()
    {
        auto& dirty = recorder->dirty;

        for (const auto& area : dirty)
            picture.clear (area);

        if (!dirty.isEmpty())
        {
            juce::Graphics g (picture);
            g.reduceClipRegion (dirty);
            component.paintEntireComponent (g, true);
        }

        dirty.clear();
        return picture;
    }

    // A fresh paint of the whole component as it is now.
    juce::Image freshPaint() const { return component.createComponentSnapshot (component.getLocalBounds()); }

private:
    // Sits where the framework's image cache would and only notes the areas asked for.
    struct Recorder : juce::CachedComponentImage
    {
        explicit Recorder (juce::Component& c) : owner (c) {}

        void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }

        bool invalidateAll() override
        {
            dirty = owner.getLocalBounds();
            return true;
        }

        bool invalidate (const juce::Rectangle<int>& area) override
        {
            dirty.add (area);
            return true;
        }

        void releaseResources() override {}

        juce::Component& owner;
        juce::RectangleList<int> dirty;
    };

    juce::Component& component;
    Recorder* recorder; // owned by the component
    juce::Image picture;
};
