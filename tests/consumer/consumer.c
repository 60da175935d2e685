/* A plain C user of the installed library. */
#include <errno.h>
#include <stdio.h>

#include <vexal/math_c99f.h>

int main(void)
{
    errno = 0;
    if (vexal_copysignf(2.0f, -1.0f) != -2.0f || vexal_fmaxf(1.0f, 3.0f) != 3.0f || errno != 0)
    {
        puts("C consumer: wrong result");
        return 1;
    }
    puts("C consumer: ok");
    return 0;
}
