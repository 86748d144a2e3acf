# Sourced by the sanitizer scripts. SDL unloads the GL driver before the leak check runs, which
# would leave the driver's own allocations unreachable and nameless; preloaded (LD_PRELOAD), it
# stays loaded to the end and they stay reachable. Sets gl_driver to the libraries to preload.
gl_driver=""
for library in libEGL.so.1 libEGL_mesa.so.0 libGL.so.1; do
    ldconfig -p | grep -q "$library" && gl_driver+="$library "
done
swrast=$(ldconfig -p | sed -n 's/.*=> \(.*\/dri\/swrast_dri.so\)$/\1/p' | head -n 1)
[ -z "$swrast" ] && [ -f /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so ] &&
    swrast=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
gl_driver+="$swrast"
