#include <clocale>

#include "GameWiring.h"
#include "app/WinMain.h"

int main()
{
    // Narrow/wide conversions of the C library in UTF-8; numbers keep the "C" decimal point.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // New links and makers join InstallGameWiring (GameWiring.cpp), which the in-process game tests share.
    InstallGameWiring();
    return WinMain();
}
