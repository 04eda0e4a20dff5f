// Brevanto: design of cast-in anchor channels.
#include "app/Program.h"

int main(int argc, char** argv)
{
    return brevanto::RunProgram(argc, argv);
}
