/*
 * Hands the command line to Application::run and returns its exit code.
 */
#include "gui/app/Application.h"

int main(int argc, char *argv[])
{
    return varnolt::Application::run(argc, argv);
}
