package com.kelvanestudios.brg;

/** A sibling product's video class whose two callbacks the game also exports. */
public final class ZTQ2SupersonicHelper {
    private ZTQ2SupersonicHelper() {}

    public static native void watchedVideo();
    public static native void didDismissAd();
}
