/*
 * Checks the plugin's look mostly by rendering components to images and reading pixels, and its
 * fonts and measures by asking it directly. The first tests cover buttons, text sizes, menus,
 * scrollbars, combo boxes and knobs, each against palette colours or worked-out positions. The
 * later ones render whole windows and measure the contrast between text, or a scrollbar thumb, and
 * what lies behind it. Those share a helper that walks the component tree and counts the texts it
 * measured, so a window that shows no text cannot pass.
 */
#include "editor/PeloraLookAndFeel.h"
#include "editor/Palette.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "presets/PresetManagerComponent.h"
#include "support/ButtonProbe.h"
#include "support/ComboBoxProbe.h"
#include "support/ContrastProbe.h"
#include "support/DefaultLookScope.h"
#include "support/DisplayLock.h"
#include "support/KnobProbe.h"
#include "support/MessagePump.h"
#include "support/OpenMenus.h"
#include "support/PixelProbe.h"
#include "support/ScopedTemporaryFolder.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <gtest/gtest.h>

namespace
{
constexpr auto pi = juce::MathConstants<double>::pi;
} // namespace

TEST (PeloraLookAndFeel, FillsTextButtonsByState)
{
    // Each row gives a name, whether the button is down, whether it is on, the fill expected and,
    // at the end, whether the button has colours of its own. Down wins over on, and own colours
    // win only while the button is not pressed.
    DefaultLookScope defaults;

    // Pressed shows the scheme's pressed colour even over the button's own colours.
    ButtonProbe::expectFills (defaults.look,
                              {
                                  {"up", false, false, Palette::colour17},
                                  {"down", true, false, Palette::colour22},
                                  {"on", false, true, Palette::colour20},
                                  {"down while on", true, true, Palette::colour22},
                                  {"down with own colours", true, false, Palette::colour22, true},
                                  {"on with own colours", false, true, juce::Colour (0xff00ff00), true},
                              });
}

TEST (PeloraLookAndFeel, DrawsDisabledButtonTextAtHalfAlpha)
{
    DefaultLookScope defaults;
    juce::TextButton button ("M");
    button.setLookAndFeel (&defaults.look);
    // With a transparent fill the text is the only thing that can be opaque, so the highest alpha
    // in the picture is that of the text.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff0000));
    button.setSize (40, 40);

    EXPECT_EQ (maxAlpha (renderComponent (button), button.getLocalBounds()), 255);

    button.setEnabled (false);
    // Half of 255 is 127.5; the margin of 2 leaves room for rounding while blending.
    EXPECT_NEAR (maxAlpha (renderComponent (button), button.getLocalBounds()), 128, 2);

    button.setLookAndFeel (nullptr);
}

TEST (PeloraLookAndFeel, SizesTextByTheComponentsHeight)
{
    DefaultLookScope defaults;
    auto& look = defaults.look;

    juce::TextButton button;
    // Text takes 0.77 of the height: 40 * 0.77 = 30.8. The button itself has no size here, so the
    // height passed in is what counts.
    EXPECT_FLOAT_EQ (look.getTextButtonFont (button, 40).getHeight(), 30.8f);

    juce::ComboBox box;
    box.setSize (160, 32);
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 32.0f * 0.77f);

    // A label keeps its own font's style and takes the height.
    juce::Label label;
    // The size of 12 is there to be overridden: 26 * 0.77 = 20.02 must come out, and only the bold
    // style is kept.
    label.setFont (juce::Font (12.0f, juce::Font::bold));
    label.setSize (107, 26);
    const auto font = look.getLabelFont (label);
    EXPECT_NEAR (font.getHeight(), 26 * 0.77, 1.0e-5);
    EXPECT_TRUE (font.isBold());

    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 25.0f);
}

TEST (PeloraLookAndFeel, MakesFlatMenusAndThinScrollbars)
{
    DefaultLookScope defaults;
    auto& look = defaults.look;

    // Zero flags also leave out the drop shadow that the framework's menus ask for by default.
    EXPECT_EQ (look.getMenuWindowFlags(), 0);
    EXPECT_EQ (look.getPopupMenuBorderSize(), 0);
    EXPECT_EQ (look.getPopupMenuBorderSizeWithOptions (juce::PopupMenu::Options()), 0);
    EXPECT_EQ (look.getDefaultScrollbarWidth(), 5);

    juce::Viewport viewport;
    viewport.setLookAndFeel (&look);
    // A viewport with no thickness of its own asks its look, so this shows that the width above
    // reaches real scrollbars.
    EXPECT_EQ (viewport.getScrollBarThickness(), 5);
    // The look is set on the viewport alone; the bar finds it through its parent.
    EXPECT_EQ (viewport.getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               Palette::colour22);
    viewport.setLookAndFeel (nullptr);
}

TEST (PeloraLookAndFeel, DrawsMenusOnTheirBackgroundWithTheHighlightedItemLight)
{
    // The menu opens as a real desktop window, so the lock is taken before anything is shown and
    // held to the end of the test.
    const DisplayLock display;
    DefaultLookScope defaults;

    juce::PopupMenu menu;
    menu.addItem (1, "Copy");
    menu.addItem (2, "Paste");
    menu.addItem (3, "Clear");
    // The call returns without waiting for a choice, so the open window can be examined.
    // Preselecting item 2 gives a highlighted row without moving a mouse.
    menu.showMenuAsync (
        juce::PopupMenu::Options().withInitiallySelectedItem (2).withTargetScreenArea ({100, 100, 1, 1}));

    const auto windows = openMenuWindows();
    // Exactly one window, and asserted rather than expected, since front() on an empty list is
    // undefined.
    ASSERT_EQ (windows.size(), 1u);
    auto* window = windows.front();
    ASSERT_EQ (window->getNumChildComponents(), 3);

    const auto image = renderComponent (*window);
    const auto first = window->getChildComponent (0)->getBounds();
    const auto second = window->getChildComponent (1)->getBounds();

    // Flat: the items reach the window's edges.
    EXPECT_EQ (first.getY(), 0);
    EXPECT_EQ (first.getX(), 0);

    // Two pixels from the left edge lies in front of the text, so the row's background is read
    // there.
    EXPECT_TRUE (pixelIs (image, 2, first.getCentreY(), Palette::colour22));
    EXPECT_TRUE (pixelIs (image, 2, second.getCentreY(), Palette::colour16));
    // Smoothed letter edges blend into the background, so pixels near the text colour are counted,
    // and more than ten of them must be found.
    EXPECT_GT (countPixelsNear (image, first, Palette::colour21, 8), 10);
    EXPECT_GT (countPixelsNear (image, second, Palette::colour20, 8), 10);

    // A menu left open would be found by the next search for menu windows.
    closeAllMenus();
}

TEST (PeloraLookAndFeel, ChangesItsBoxesWithTheMenuState)
{
    DefaultLookScope defaults;
    ComboBoxProbe::expectBoxLook (defaults.look, {Palette::colour17, Palette::colour17, Palette::colour20,
                                                  Palette::colour22, Palette::colour21});
}

TEST (PeloraLookAndFeel, DrawsKnobsAsRingDotAndArc)
{
    DefaultLookScope defaults;
    // A plain framework slider, so the arc seen here must come from the look and not from a knob
    // class of the editor.
    juce::Slider knob;
    KnobProbe::setUp (knob);
    knob.setLookAndFeel (&defaults.look);

    // No arc at the minimum, the whole rotary range at the maximum.
    KnobProbe::expectArcs (knob, {{0.0, 1.25, false},
                                  {0.0, 2.0, false},
                                  {0.0, 2.75, false},
                                  {1.0, 1.25, true},
                                  {1.0, 2.0, true},
                                  {1.0, 2.75, true},
                                  {1.0, 1.0, false},
                                  {0.5, 1.5, true},
                                  {0.5, 2.5, false}});

    // The pointer dot, whose centre lies 1.5 dot diameters inside the ring's middle, over a
    // transparent body.
    const auto radius = 37 - 75.0 * 5.0 / 46.0;
    // The 75-pixel knob gives a radius of 37 - 8.15 = 28.85 and a dot 11.41 wide, so the dot's
    // centre lies 28.85 - 17.12 = 11.73 pixels from the knob's centre.
    const auto dot = 75.0 * 7.0 / 46.0;

    for (const auto value : {0.0, 0.5, 1.0})
    {
        knob.setValue (value);
        const auto image = renderComponent (knob);
        // The pointer angle runs from 1.2 pi at 0 through 2.0 pi, straight up, at 0.5 to 2.8 pi at
        // 1.
        const auto pointer = pixelTowards ({37.5, 37.5}, (1.2 + value * 1.6) * pi, radius - 1.5 * dot);
        EXPECT_TRUE (pixelIs (image, pointer.x, pointer.y, KnobProbe::arcColour)) << value;
        // The dot's inner edge stays about 6 pixels from the centre, so the middle pixel shows the
        // body alone at each of the three values.
        EXPECT_EQ (image.getPixelAt (37, 37).getAlpha(), 0);
    }

    knob.setLookAndFeel (nullptr);
}

TEST (PeloraLookAndFeel, PaintsItsControlsAtAnySize)
{
    DefaultLookScope defaults;
    juce::TextButton button ("M");
    juce::ToggleButton toggle;
    juce::ComboBox box;
    // An item is added and selected so that the box has text to lay out even at the smallest
    // sizes.
    box.addItem ("FM", 1);
    box.setSelectedId (1);
    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    juce::Label label ({}, "Start");

    for (juce::Component* component :
         std::initializer_list<juce::Component*>{&button, &toggle, &box, &knob, &label})
    {
        // The look is set on one component at a time and removed again after painting, so no
        // component keeps a pointer to it.
        component->setLookAndFeel (&defaults.look);
        paintAtEverySize (*component, {32, 70, 107}, {{101, 101}, {94, 43}, {144, 35}, {43, 43}});
        component->setLookAndFeel (nullptr);
    }
}

namespace
{
// The lowest contrast ratio the tests below accept, for text and for the scrollbar's thumb alike.
constexpr double readableContrast = 4.5;

// Walks up the parents, because a component can be visible itself while a hidden or disabled
// parent keeps it from being used. The walk stops before the root, whose own flags are ignored:
// the windows tested here are rendered without being shown.
bool isShowingAndEnabled (const juce::Component& component, const juce::Component& root)
{
    for (auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        if (!c->isVisible() || !c->isEnabled())
            return false;

    return true;
}

// Each label and button with text, shown and enabled, somewhere inside the root: its text
// against what lies behind it in the root's picture.
void expectReadableText (juce::Component& root, const juce::Image& picture, int& measured)
{
    // A std::function, because the lambda has to call itself for the children.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& component)
    {
        // Stays empty for a component that is neither label nor button; such a component is not
        // measured, but its children are still visited.
        juce::String text;

        if (auto* label = dynamic_cast<juce::Label*> (&component))
            text = label->getText();
        else if (auto* button = dynamic_cast<juce::Button*> (&component))
            text = button->getButtonText();

        if (text.isNotEmpty() && isShowingAndEnabled (component, root) && !component.getBounds().isEmpty())
        {
            // The picture was rendered from the root, so the component's area is moved into the
            // root's coordinates before pixels are read.
            const auto area = root.getLocalArea (&component, component.getLocalBounds());
            const auto contrast = contrastIn (picture, area);
            EXPECT_GE (contrast.ratio, readableContrast)
                << "\"" << text << "\": " << contrast.mostDistinct.toDisplayString (true) << " on "
                << contrast.background.toDisplayString (true);
            // Counted even if the contrast was too low: the number tells how many texts were
            // found, not how many passed.
            ++measured;
        }

        for (auto* child : component.getChildren())
            visit (*child);
    };

    visit (root);
}
} // namespace

// The standalone's settings dialog is the framework's device selector in a dialog window of the
// colour our default look gives windows, as the standalone wrapper makes it.
TEST (PeloraLookAndFeel, TheFrameworksSettingsDialogReadsWell)
{
    DefaultLookScope defaults;
    juce::AudioDeviceManager devices;
    // Allows 0 to 2 inputs and outputs and shows both MIDI sections. The last argument keeps the
    // advanced options from being hidden behind a button, so they are in the picture without a
    // click.
    juce::AudioDeviceSelectorComponent selector (devices, 0, 2, 0, 2, true, true, true, false);
    // Has to come before the selector is put into the dialog, which takes its own size from its
    // content.
    selector.setSize (500, 450);

    juce::DialogWindow dialog ("Audio/MIDI Settings",
                               defaults.look.findColour (juce::ResizableWindow::backgroundColourId), true,
                               false);
    // The system draws a native title bar, so the picture holds only content painted by the look.
    dialog.setUsingNativeTitleBar (true);
    dialog.setContentNonOwned (&selector, true);

    const auto picture = renderComponent (dialog);
    int measured = 0;
    expectReadableText (dialog, picture, measured);
    // The number of labels depends on the machine's audio devices, so only a minimum is required.
    EXPECT_GE (measured, 3) << "the selector shows its labels";

    // The lists of channels and MIDI inputs write on the window's ground in the list text colour.
    EXPECT_GE (contrastRatio (defaults.look.findColour (juce::ListBox::textColourId),
                              defaults.look.findColour (juce::ResizableWindow::backgroundColourId)),
               readableContrast);
    // The dialog does not own the selector; this detaches it without deleting it.
    dialog.clearContentComponent();
}

TEST (PeloraLookAndFeel, AlertWindowsReadWell)
{
    DefaultLookScope defaults;
    juce::AlertWindow alert ("Overwrite the preset?", "A preset of this name is in the bank already.",
                             juce::MessageBoxIconType::NoIcon);
    alert.addButton ("OK", 1);
    alert.addButton ("Cancel", 0);

    const auto picture = renderComponent (alert);
    int measured = 0;
    expectReadableText (alert, picture, measured);
    // The message label and the two buttons.
    EXPECT_EQ (measured, 3);

    // The title, painted by the window, and the message above the buttons, inside the outline.
    auto buttonsTop = alert.getHeight();
    for (auto* child : alert.getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr)
            buttonsTop = std::min (buttonsTop, child->getY());

    const auto text =
        contrastIn (picture, juce::Rectangle<int> (0, 0, alert.getWidth(), buttonsTop).reduced (4));
    EXPECT_GE (text.ratio, readableContrast)
        << text.mostDistinct.toDisplayString (true) << " on " << text.background.toDisplayString (true);
}

// The preset browser's list scrolls by a thumb that must stand out from the panel behind it.
TEST (PeloraLookAndFeel, TheBrowsersScrollbarStandsOutFromItsPanel)
{
    // The order of these objects matters. "HOME" points to the temporary folder before the
    // processor and the browser are built, and both are destroyed before the folder object is.
    ScopedTemporaryFolder home;
    ScopedEnvironmentVariable homeVariable{"HOME", home.folder.getFullPathName()};
    DefaultLookScope defaults;
    KEPDrumAudioProcessor processor;
    PresetManagerComponent browser (processor);
    browser.setBounds (0, 0, 1264, 948);
    browser.setVisible (true);
    // Work the browser posted to the message queue is finished before its picture is taken.
    drainMessages();

    auto& scrollbar = browser.presetList.getVerticalScrollBar();
    // Without a visible bar the area below would show the bare list or panel, and the contrast
    // would say nothing about the thumb.
    ASSERT_TRUE (scrollbar.isVisible());
    const auto picture = renderComponent (browser);
    // The area covers the whole bar, thumb and track, so its most distinct colour is compared with
    // the background around the thumb.
    const auto contrast = contrastIn (picture, browser.getLocalArea (&scrollbar, scrollbar.getLocalBounds()));

    EXPECT_GE (contrast.ratio, readableContrast) << contrast.mostDistinct.toDisplayString (true) << " on "
                                                 << contrast.background.toDisplayString (true);
}
