// Makes a benchmark folder on this machine for the Windows benchmark, which reads it under wine:
//   make_bench_folder FOLDER COUNT
#include <cstdlib>

#include "bench_folder.h"

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    MakeBenchFolder(argv[1], std::atoi(argv[2]));
    return 0;
}
