*Geometry 1.1,GEN,corridor # tag version, format, zone name
*date Sat Feb  1 10:00:00 2025  # latest file modification
the corridor between office and store
*vertex,5.00000,0.00000,0.00000  #   1
*vertex,7.00000,0.00000,0.00000  #   2
*vertex,7.00000,0.00000,3.00000  #   3
*vertex,5.00000,0.00000,3.00000  #   4
*vertex,7.00000,4.00000,0.00000  #   5
*vertex,7.00000,4.00000,3.00000  #   6
*vertex,5.00000,4.00000,0.00000  #   7
*vertex,5.00000,4.00000,3.00000  #   8
# edges of each surface, anticlockwise seen from outside
*edges,4,1,2,3,4  #   1
*edges,4,2,5,6,3  #   2
*edges,4,5,7,8,6  #   3
*edges,4,7,1,4,8  #   4
*edges,4,4,3,6,8  #   5
*edges,4,1,7,5,2  #   6
# surface attributes
*surf,c_south,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   1
*surf,c_east,VERT,-,-,-,partition,OPAQUE,ANOTHER,003,004  #   2
*surf,c_north,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   3
*surf,c_west,VERT,-,-,-,partition,OPAQUE,ANOTHER,001,003  #   4
*surf,c_ceiling,CEIL,-,-,-,flat_roof,OPAQUE,ADIABATIC,000,000  #   5
*surf,c_floor,FLOR,-,-,-,grnd_floor,OPAQUE,GROUND,01,00  #   6
*insol,3,0,0,0  # default insolation distribution
*shad_calc,none  # no temporal shading requested
*insol_calc,none  # no insolation requested
*base_list,1,6,     8.00 0  # zone base list
