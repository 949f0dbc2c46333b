package eng.android;

/** Test-only natives of the contract library: run one game-side host operation, read state. */
public final class ContractProbe {
    private ContractProbe() {}

    /** Runs a CrossPlat or games-service operation by name; answers its result as text. */
    public static native String call(String operation, String argument);
    /** "tag=2 hourglass=0": the running scene's tag and its hourglass overlays. */
    public static native String sceneState();
}
