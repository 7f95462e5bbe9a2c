/*
 * Passes the command line to RunPictrova and returns its status unchanged.
 */
#include "Startup.h"

int main(int argc, char** argv)
{
    return RunPictrova(argc, argv);
}
