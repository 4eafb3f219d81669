/* A stand-in for the desktop's folder opener in the shell layer's tests: it writes its arguments, one a line, to the
   file named by QOR_TEST_OPENER_OUT (written beside it and renamed, so a reader never sees half of it). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    const char* out = getenv("QOR_TEST_OPENER_OUT");
    if (out == NULL)
    {
        return 2;
    }
    size_t length = strlen(out);
    char* temporary = malloc(length + 5);
    if (temporary == NULL)
    {
        return 2;
    }
    memcpy(temporary, out, length);
    memcpy(temporary + length, ".tmp", 5);
    FILE* file = fopen(temporary, "wb");
    if (file == NULL)
    {
        free(temporary);
        return 2;
    }
    for (int i = 1; i < argc; ++i)
    {
        fprintf(file, "%s\n", argv[i]);
    }
    int failed = fclose(file) != 0 || rename(temporary, out) != 0;
    free(temporary);
    return failed ? 2 : 0;
}
