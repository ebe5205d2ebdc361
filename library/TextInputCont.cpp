/*
 * Builds the question panel and the helpers both library panels share. showRequest stores the
 * request and sub codes and the category, sets each button's caption and visibility, then lays out
 * and repaints. layOut places the editor, the optional category field and the visible answer
 * buttons. A button click passes its id and the stored codes to every listener; a press inside the
 * category field opens the category menu, and a pick replaces the category shown.
 */
#include "TextInputCont.h"

#include "files/PopupPickers.h"
#include "sound/ParameterText.h"
#include "WidgetDrawing.h"

namespace
{
    constexpr int fieldWidth = 280;
    constexpr int categoryTop = 94;
    constexpr int buttonRowWithCategory = 136;
    constexpr int buttonRowWithoutCategory = 116;
}

bool isStrictlyInside (juce::Rectangle<int> area, juce::Point<int> p) noexcept
{
    // Strict comparisons: a point on any edge, including getRight or getBottom, is outside.
    return p.x > area.getX() && p.x < area.getRight() && p.y > area.getY() && p.y < area.getBottom();
}

void layOutAnswerButtons (std::initializer_list<LibBut*> buttons, int width, int y)
{
    // The row is 120 per button less the last 20-pixel gap: width 600 with two buttons gives x =
    // (600 - 240 + 20) / 2 = 190, so buttons at 190 and 310, spanning 190..410 around the centre
    // 300.
    int x = (width - 120 * (int) buttons.size() + 20) / 2;
    for (auto* b : buttons)
    {
        b->setBounds (x, y, 100, 34);
        b->repaint();
        x += 120;
    }
}

void setUpLibraryPanelEditor (juce::TextEditor& editor)
{
    editor.setMultiLine (false, false);
    editor.setReturnKeyStartsNewLine (false);
    editor.setReadOnly (false);
    editor.setScrollbarsShown (true);
    editor.setCaretVisible (true);
    editor.setPopupMenuEnabled (true);
    editor.setFont (juce::Font (16.0f));
}

TextInputCont::TextInputCont()
{
    // All three start hidden; only OK shows until showRequest sets the captions.
    for (auto* b : { &okButton, &cancelButton, &noButton })
    {
        addChildComponent (b);
        b->addListener (this);
    }
    okButton.setVisible (true);

    setUpLibraryPanelEditor (editor);
    addAndMakeVisible (editor);

    promptLabel.setFont (juce::Font (24.0f));
    promptLabel.setJustificationType (juce::Justification::centred);
    promptLabel.setEditable (false, false, false);
    promptLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (promptLabel);

    setSize (600, 400);
}

TextInputCont::~TextInputCont() = default;

void TextInputCont::addListener (textmsgListener* listener)
{
    listeners.add (listener);
}

void TextInputCont::removeListener (textmsgListener* listener)
{
    listeners.remove (listener);
}

void TextInputCont::showRequest (const juce::String& prompt, const juce::String& editorText,
                                 const juce::String& cancelCaption, const juce::String& okCaption,
                                 const juce::String& noCaption, int category, int request, int sub)
{
    promptLabel.setText (prompt.trimEnd(), juce::dontSendNotification);
    editor.setText (editorText, false);

    requestCode = request;
    subCode = sub;
    categoryIndex = category;
    categoryShown = category >= 0;
    // The name is refreshed only when the field shows; a hidden field keeps its old name.
    if (categoryShown)
        categoryName = getLibraryCategoryName (category).toUpperCase();

    const std::pair<LibBut*, const juce::String*> captions[] =
        { { &cancelButton, &cancelCaption }, { &okButton, &okCaption }, { &noButton, &noCaption } };
    for (auto [button, text] : captions)
    {
        if (text->isNotEmpty())
            button->caption = *text;
        button->setVisible (text->isNotEmpty());
    }

    // Laid out after visibility is set, because layOut picks the button order from noButton's
    // visibility.
    layOut();
    repaint();
}

void TextInputCont::resized()
{
    layOut();
}

void TextInputCont::layOut()
{
    const int w = getWidth();

    editor.setBounds ((w - fieldWidth) / 2, 64, fieldWidth, 24);

    int buttonRow = buttonRowWithoutCategory;
    // categoryArea moves only when the field shows; otherwise it keeps its last bounds, which
    // paint and mouseDown then ignore.
    if (categoryShown)
    {
        categoryArea = { (w - fieldWidth) / 2, categoryTop, fieldWidth, 30 };
        buttonRow = buttonRowWithCategory;
    }

    promptLabel.setBounds (20, 24, w - 40, 30);

    // Order left to right is OK, NO, Cancel; Cancel is placed even when it is hidden.
    if (noButton.isVisible())
        layOutAnswerButtons ({ &okButton, &noButton, &cancelButton }, w, buttonRow);
    else
        layOutAnswerButtons ({ &okButton, &cancelButton }, w, buttonRow);
}

void TextInputCont::libButClicked (LibBut*, int id)
{
    // The codes are copied first, so a listener that asks a new question does not change what the
    // remaining listeners receive.
    const int request = requestCode, sub = subCode;
    listeners.call ([id, request, sub] (textmsgListener& l)
    {
        switch (id)
        {
            case libButDone:   l.textMsgAccepted (request, sub); break;
            case libButNo:     l.textMsgDeclined (request, sub); break;
            case libButCancel: l.textMsgCancelled (request, sub); break;
            default: break;
        }
    });
}

void TextInputCont::mouseDown (const juce::MouseEvent& e)
{
    if (! categoryShown || ! isStrictlyInside (categoryArea, e.getPosition()))
        return;

    // The menu's callback may run after the panel is gone; the SafePointer then drops the result.
    juce::Component::SafePointer<TextInputCont> self (this);
    showCategoryMenu (menus, &editor, [self] (int result)
    {
        if (self != nullptr)
            self->categoryPicked (result);
    });
}

void TextInputCont::categoryPicked (int result)
{
    // Zero or less means nothing was picked; menu result n picks category n - 1.
    if (result <= 0)
        return;

    categoryIndex = result - 1;
    categoryName = getLibraryCategoryName (categoryIndex).toUpperCase();
    repaint (categoryArea);
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (! categoryShown)
        return;

    g.setColour (juce::Colour (0xff272527));
    g.fillRect (categoryArea);
    g.setColour (juce::Colour (0xfff2f0f0));
    g.setFont (WidgetDrawing::arial (categoryFontHeight));
    g.drawText (categoryName, categoryArea, juce::Justification::centred, true);
}
