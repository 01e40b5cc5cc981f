// A parked car's body, lit as the other solid things, pressed down under its roof where the trucks crush it: each of
// the roof's three segments publishes how far it has sunk (0 whole to 1 flat) at its left and right corners
// (_CarCrushingFL .. _CarCrushingRR), and the windows and pillars between the body's top and the roof fold down
// under it, the most at the top, so that the roof plates riding the segments stay on them.
// _CarCrushShape: x where the body starts to give and y the roof's height, metres in the model; z how far a full
// crush presses the roof; w how far the front and rear segments sit from the middle one along the car.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG USE_MAIN_TEX
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
#include "LitVertex.glslinc"
uniform float _CarCrushingFL;
uniform float _CarCrushingFR;
uniform float _CarCrushingML;
uniform float _CarCrushingMR;
uniform float _CarCrushingRL;
uniform float _CarCrushingRR;
uniform vec4 _CarCrushShape;
// The car is 1.8 m across: left at -z, right at +z.
float CrushAt(vec3 p) {
    float side = clamp(p.z / 1.8 + 0.5, 0.0, 1.0);
    float front = mix(_CarCrushingFL, _CarCrushingFR, side);
    float middle = mix(_CarCrushingML, _CarCrushingMR, side);
    float rear = mix(_CarCrushingRL, _CarCrushingRR, side);
    float along = p.x / max(_CarCrushShape.w, 0.01);
    return along >= 0.0 ? mix(middle, front, clamp(along, 0.0, 1.0)) : mix(middle, rear, clamp(-along, 0.0, 1.0));
}
void main() {
    vec3 position = a_position;
    float height = clamp((position.y - _CarCrushShape.x) / max(_CarCrushShape.y - _CarCrushShape.x, 0.01), 0.0, 1.0);
    float crush = CrushAt(position);
    position.y -= crush * _CarCrushShape.z * height;
    // Crushed metal does not fold flat: the squeezed part buckles along the car and bulges out at the sides.
    float buckle = crush * height * (1.0 - height) * 4.0;
    position.y += buckle * 0.035 * sin(position.x * 7.0 + position.z * 2.0);
    position.z *= 1.0 + buckle * 0.06;
    Emit(position);
}
#fragment
#include "LitSurface.glslinc"
