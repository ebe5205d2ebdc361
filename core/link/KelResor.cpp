/*
 * Decodes the four embedded key images once, at construction.
 */
#include "link/KelResor.h"
#include "EmbeddedImages.h"

KelResor::KelResor()
    : whiteKeyUpImage (EmbeddedImages::get (EmbeddedImages::whiteKeyUpImage)),
      whiteKeyDownImage (EmbeddedImages::get (EmbeddedImages::whiteKeyDownImage)),
      blackKeyUpImage (EmbeddedImages::get (EmbeddedImages::blackKeyUpImage)),
      blackKeyDownImage (EmbeddedImages::get (EmbeddedImages::blackKeyDownImage))
{
}
