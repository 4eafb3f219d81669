#pragma once
// Sample cursors files (root "Cursors") for the cursor tests and the fuzz seeds: texture cursors with each kind of
// frame sequence, a system-mode cursor, a model cursor, hint styles with fades, margins and a balloon template, and
// near misses. Textures "strip.tga" (4 frames) and "one.tga", the font "Mono" and the mesh "hand.qorm" are the ones
// the fixtures put beside them.

#include <string>
#include <utility>
#include <vector>

namespace objtest
{

inline std::vector<std::pair<std::string, std::string>> SampleCursorFiles()
{
    return {
        {"texture-cursors",
         "<Cursors><GameCursor Name=\"cur_def\"><Cursor><Texture File=\"one.tga\"><Point XOrientation=\"CENTER\" "
         "YOrientation=\"BOTTOM\"><Pos X=\"2\"/></Point></Texture></Cursor></GameCursor>"
         "<GameCursor Name=\"busy\"><Cursor><Texture File=\"strip.tga\" CountCadr=\"4\" RenderName=\"MT_RENDER_RECT\">"
         "<Animation DefTime=\"0.05\"><Reverse/><Loop/></Animation></Texture></Cursor></GameCursor>"
         "<GameCursor Name=\"sys\"><SysCursor><Texture File=\"strip.tga\" CountCadr=\"4\"><Animation Reverse=\"1\">"
         "<Time Num=\"1\" time=\"0.2\"/></Animation></Texture></SysCursor></GameCursor></Cursors>"},
        {"model-cursor",
         "<Cursors><GameCursor Name=\"hand\"><Cursor><Model File=\"hand.qorm\" CountCadr=\"2\" Model=\"hand\">"
         "<Animation><Cadr/><Loop/></Animation></Model><Texture File=\"one.tga\"/></Cursor></GameCursor></Cursors>"},
        {"hint-styles",
         "<Cursors><GameCursor Name=\"cur_def\"><Cursor><Texture File=\"one.tga\"/></Cursor></GameCursor>"
         "<HintCursor Name=\"tip\" MaxLenght=\"-5\"><Font Name=\"Mono\"/><Text Color=\"0xFF102030\" Effect=\"1\"/>"
         "<Otstup Left=\"-10\" Top=\"-10\" Right=\"10\" Bottom=\"20\"/><Move><Beg Time=\"0.1\" AlphaBeg=\"0\" "
         "ScaleBeg=\"0.5\"/><End Time=\"0.05\" AlphaEnd=\"0\" ScaleEnd=\"0\"/></Move></HintCursor>"
         "<HintCursor Name=\"say\" fPerenos=\"1\" PerenosString=\" \"><Font Name=\"Mono\"/><Podlogka>"
         "<Property Texture=\"one.tga\"/></Podlogka></HintCursor></Cursors>"},
        {"near-misses",
         "<Cursors><GameCursor><Cursor><Texture File=\"one.tga\"/></Cursor></GameCursor><GameCursor Name=\"\"/>"
         "<GameCursor Name=\"x\"><Cursor><Texture/><Model File=\"none\" CountCadr=\"200\" Model=\"m\"/></Cursor>"
         "</GameCursor><HintCursor/><HintCursor Name=\"n\"/></Cursors>"},
        {"wrong-root", "<Cursor><GameCursor Name=\"a\"/></Cursor>"},
    };
}

} // namespace objtest
