#include <clocale>

#include "app/GameMain.h"

int main(int argc, char** argv)
{
    // Narrow/wide conversions of the C library in UTF-8; numbers keep the "C" decimal point.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return qorgame::GameMain(argc, argv);
}
