/* The time ecCodes' C API takes to decode every value of the GRIB files named, for comparison
 * with `corvane-bench grib --quiet`: the files are read into memory first, then each message is
 * opened in place (codes_handle_new_from_message) and its values taken with
 * codes_get_double_array. Not built by the project:
 *
 *   cc -O2 -o /tmp/eccodes_decode_time tools/weather/eccodes_decode_time.c -leccodes
 *   /tmp/eccodes_decode_time FILE...
 */
#include <eccodes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    long long messages = 0, values = 0;
    double ms = 0, checksum = 0;
    for (int a = 1; a < argc; ++a) {
        FILE* f = fopen(argv[a], "rb");
        if (!f) {
            perror(argv[a]);
            return 1;
        }
        fseek(f, 0, SEEK_END);
        long size = ftell(f);
        fseek(f, 0, SEEK_SET);
        unsigned char* bytes = malloc((size_t)size);
        if (fread(bytes, 1, (size_t)size, f) != (size_t)size) {
            perror(argv[a]);
            return 1;
        }
        fclose(f);
        double start = now_ms();
        long o = 0;
        while (o + 8 <= size) {
            if (memcmp(bytes + o, "GRIB", 4) != 0) {
                ++o;
                continue;
            }
            long length = ((long)bytes[o + 4] << 16) | ((long)bytes[o + 5] << 8) | bytes[o + 6];
            codes_handle* h = codes_handle_new_from_message(NULL, bytes + o, (size_t)length);
            if (!h)
                break;
            size_t n = 0;
            codes_get_size(h, "values", &n);
            double* v = malloc(n * sizeof(double));
            codes_get_double_array(h, "values", v, &n);
            checksum += v[n / 2];
            values += (long long)n;
            ++messages;
            free(v);
            codes_handle_delete(h);
            o += length;
        }
        ms += now_ms() - start;
        free(bytes);
    }
    printf("# %lld messages, %lld values in %.3f ms (checksum %g)\n", messages, values, ms, checksum);
    return 0;
}
