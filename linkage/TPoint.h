#pragma once

// A moving joint of the linkage. Every move draws the joint as a red dot into the current GL
// context, so the joints appear in the order the step moves them.
class TPoint {
public:
    double X = 0;
    double Y = 0;
    double Vx = 0; // model units per frame
    double Vy = 0;

    static TPoint Create(double X, double Y);

    // Places the joint at (StartX, StartY) turned by Angle about a fixed centre.
    void Rotate(double CenterX, double CenterY, double StartX, double StartY, double Angle,
                double Omega);
    // Places the joint at Points[BaseIndex]'s current position plus its start offset from the
    // base's start position, turned by Angle.
    void RotateOn(int BaseIndex, double BaseStartX, double BaseStartY, double StartX, double StartY,
                  double Angle, double Omega);
    void DrawMarker() const;

private:
    // Both moves take their rates from the start offset, not from the turned one: Vx = +dy·Omega,
    // Vy = −dx·Omega. That is not the derivative of the turned position; the rate formulas of
    // the step are built on exactly these values.
    void PlaceTurned(double BaseX, double BaseY, double dx, double dy, double Angle, double Omega);
};
