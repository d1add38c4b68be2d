/* Preloaded into the program explored under AddressSanitizer (scripts/explore
   --asan): dlclose leaves every shared object loaded until the process ends,
   so that the leak check at exit can still name the module that allocated a
   block. Without it, a block allocated by a library unloaded at exit (the GL
   driver that libGLX loads) shows only "<unknown module>", which no
   suppression can match. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
