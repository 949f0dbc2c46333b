package com.kelvanestudios.hueshot;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of the host, one "name(args)" line per call. */
public final class HostLog {
    private HostLog() {}
    public static final List<String> calls = new ArrayList<>();

    static void add(String call) { calls.add(call); }

    public static String last() { return calls.isEmpty() ? "" : calls.get(calls.size() - 1); }

    public static int count(String prefix) {
        int n = 0;
        for (String c : calls) if (c.startsWith(prefix)) n++;
        return n;
    }
}
