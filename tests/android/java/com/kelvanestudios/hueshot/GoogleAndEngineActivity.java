package com.kelvanestudios.hueshot;

/** The sign-in activity: one callback. */
public final class GoogleAndEngineActivity {
    private GoogleAndEngineActivity() {}

    public static native void signInSucceededGameoverCheck();
}
