#include <clocale>

#include "app/WinMain.h"

int main()
{
    // Narrow/wide conversions of the C library in UTF-8; numbers keep the "C" decimal point.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return WinMain();
}
